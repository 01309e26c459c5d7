// Application Services: everything the system includes as <ApplicationServices/ApplicationServices.h>.
#pragma once
#include <CoreServices/CoreServices.h>
#include <ApplicationServices/CoreGraphics.h>
#include <ApplicationServices/QuickDraw.h>
#include <PrintCore/PrintCore.h>
