// The mask widget has no drawing of its own; the UI pass turns it into a clip rect.
#include "platform/ui/UISpriteMask.h"
