#include "UIButtonLeftTop.h"
