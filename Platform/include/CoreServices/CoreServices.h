// Core Services: everything the system includes as <CoreServices/CoreServices.h>.
#pragma once
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/MacTypes.h>
#include <CoreServices/MacErrors.h>
#include <CoreServices/MacMemory.h>
#include <CoreServices/TextUtils.h>
#include <CoreServices/Gestalt.h>
#include <CoreServices/TextEncodingConverter.h>
#include <CoreServices/Files.h>
#include <CoreServices/Resources.h>
