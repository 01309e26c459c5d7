// Carbon: everything the system includes as <Carbon/Carbon.h>.
#pragma once
#include <ApplicationServices/ApplicationServices.h>
#include <Carbon/CarbonEvents.h>
#include <Carbon/MacWindows.h>
#include <Carbon/Controls.h>
#include <Carbon/Menus.h>
#include <Carbon/IBCarbonRuntime.h>
#include <Carbon/Scrap.h>
#include <Carbon/Sound.h>
#include <Carbon/Appearance.h>
#include <Carbon/ScriptedUser.h>
#include <Carbon/HIViewInspection.h>
#include <Carbon/Dialogs.h>
