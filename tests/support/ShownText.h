// The text a control shows, as a test reads it back.
#pragma once
#include <Carbon/Carbon.h>

#include <string>

// The text of an edit text control; "" for none or when it cannot be read.
std::string EditText(ControlRef control);
// The text of a static text control; "" for none or when it cannot be read.
std::string StaticText(ControlRef control);
// What a popup or a radio group shows chosen: the selected menu item's text or the selected radio button's title;
// "" when nothing is selected, "(hidden)" for a selected radio button the user cannot see.
std::string ShownChoice(ControlRef control);
// Whether a control's UTF-8 text shows `whole`: the text itself, or (too long for its control) its beginning and an
// ellipsis.
bool ShowsWholeOrCut(std::string const& shown, std::string const& whole);
