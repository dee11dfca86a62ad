// Compiled as a processor source by the layering test, which expects the
// compiler to refuse it: nothing in the processor may reach the editor.
#include "editor/PanelLayout.h"
