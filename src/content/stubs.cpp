#include "content/content.h"

