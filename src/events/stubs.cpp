#include "events/events.h"


