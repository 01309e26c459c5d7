// QuickTime: everything the system includes as <QuickTime/QuickTime.h>.
#pragma once
#include <Carbon/Carbon.h>
#include <QuickTime/Components.h>
#include <QuickTime/ImageCompression.h>
