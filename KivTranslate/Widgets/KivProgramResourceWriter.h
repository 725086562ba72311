#pragma once

#include "KivTranslate/KivProgramResources.h"

#include <optional>

// The build step's entry into a program: "PROGRAM --kiv-write-resources FILE" makes an
// instance of every registered translatable form and frame offscreen, renders their form
// texts (printing the entries it drops as warnings) and writes the program's resource
// container to FILE. Answers the exit code, or nothing for any other command line.
std::optional<int> KivWriteResourcesIfAsked(int argc, char **argv, TKivProgramResources resources);
