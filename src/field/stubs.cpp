#include "field/field.h"
#include "field/actors.h"
#include "screens/draw.h"



