#pragma once

// What the widgets layer adds to one module while the program runs: its screens (screen
// openers), its settings pages (the module's settings form) and the answers to its
// questions. A module's widgets install themselves when created and remove what they
// installed when destroyed.
class TVantoModuleWidgets
{
public:
  TVantoModuleWidgets() = default;
  TVantoModuleWidgets(const TVantoModuleWidgets &) = delete;
  TVantoModuleWidgets &operator=(const TVantoModuleWidgets &) = delete;
  virtual ~TVantoModuleWidgets() = default;
};
