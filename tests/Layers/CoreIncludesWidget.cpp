// Built only by the layer check: a core source that includes a widget header.
#include <QtWidgets/QWidget>
