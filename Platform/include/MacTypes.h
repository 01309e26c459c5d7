// Scalar types of the platform, as <MacTypes.h>.
#pragma once
#include <CoreServices/MacTypes.h>
