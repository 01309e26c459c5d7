// DocumentNotKept: the words for a pane document that prints as chosen but cannot be kept in the print
// settings for the next dialog, and the notice that tells the user so.
#pragma once

#include <Carbon/Carbon.h>

#include <string>
#include <vector>

class NUVPPD;
class PPDXPopupControl;

// The popups of the document with more choices than a stored document can hold, in document order.
std::vector<PPDXPopupControl*> PopupsTooLargeToKeep(NUVPPD& document);

// Why a document could not be stored, for the log: the options too large to keep (with keyword and
// number of choices), or the status of the failed store.
std::string DocumentNotKeptReason(NUVPPD& document, OSStatus storeStatus);

// Tells the user that the pane's settings print but are not kept for next time, and why: an alert over
// `parent` (the toolkit's "AlertUI", texts from its "PaneStrings" table) and a line on standard error
// that starts with the pane's title.
void TellDocumentNotKept(NUVPPD& document, OSStatus storeStatus, CFStringRef paneTitle, WindowRef parent);
