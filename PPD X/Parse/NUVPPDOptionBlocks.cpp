// Option definitions (*%NUVFlags, *%NUVGroup) and the UI blocks that make Boolean and popup controls.
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "CString.h"
#include "FlagTokens.h"
#include "KeywordSet.h"
#include "KeywordTo_PPDControl.h"
#include "MallocBytes.h"
#include "NUVPPD.h"
#include "OwnedPointerList.h"
#include "PPDXBooleanControl.h"
#include "PPDXControls.h"
#include "PPDXErrors.h"
#include "PPDXGroups.h"
#include "PPDXPopupControl.h"
#include "PPDXPopupItem.h"
#include "PPDLineReader.h"
#include "PPDXRollDown.h"
#include "TokenDelimiters.h"

namespace {

// Made once: most lines of a file are read with these.
TokenDelimiters const kLineStops(" \t:");
TokenDelimiters const kColonStops(":");
TokenDelimiters const kSlashColonStops("/:");

bool Is(char const* token, char const* text) { return std::strcmp(token, text) == 0; }

bool StartsWith(std::string_view token, std::string_view prefix) { return token.substr(0, prefix.size()) == prefix; }

// Whole tokens are compared, so *OpenUINUV, which has its own parser, is not taken for *OpenUI.
bool IsUIBlockLine(char const* token) {
  return Is(token, "*OpenUI") || Is(token, "*NVOpenUI") || Is(token, "*BeginUI");
}

bool IsBlockEnd(std::string_view token) {
  static KeywordSet const kBlockEnds{"*CloseUI", "*NVCloseUI", "*CloseUINUV", "*EndUI"};
  return kBlockEnds.Contains(token);
}

// A "*%" line that is none of the vendor's keywords: a remark that a definition reads past.
bool IsPlainComment(std::string_view token) {
  if (token.size() < 2 || token[0] != '*' || token[1] != '%') return false;  // most lines: told by two bytes
  return !StartsWith(token, "*%NUV") && !StartsWith(token, "*%NV");
}

}  // namespace

// Reads one option definition: the keyword and flags from this line, then the next meaningful
// line, which chooses the parser that makes the control. A *%NUVGroup line goes through
// ParseGroup, which finds the parent group and looks one line further; a UI block met here has no
// group and is passed on with null.
PPDXErrorObj* NUVPPD::ParseControl(PPDStream& line) {
  char keyword[kPPDTokenBufferSize] = "";
  if (!NextToken(line, keyword, kLineStops, true) || keyword[0] == '\0')
    return new PPDXErrorObj(kPPDXErrBadFlagsLine, CString(""), false);
  if (HasControl(keyword)) return new PPDXErrorObj(kPPDXErrDeclaredTwice, CString(keyword), false);
  ReportScope scope(*this, keyword);

  // Flag strings not taken over by a control are deleted when the definition ends.
  OwnedPointerList<CString> flags;
  ForEachFlagToken(*this, line, [&](char const* flag) {
    if (flag[0] != '\0') flags.Add(new CString(flag));
  });

  std::string next;
  if (!NextDefinitionLine(next)) return nullptr;
  PPDStream nextLine(next.data(), static_cast<long>(next.size()));
  char token[kPPDTokenBufferSize] = "";
  // A line with an unreadable byte skips the keyword tests and is pushed back like a line that
  // belongs to something else.
  if (!HasUnreadableByte(next) && NextToken(nextLine, token, kLineStops, true)) {
    if (Is(token, "*%NUVGroup")) return ParseGroup(nextLine, keyword, flags.List());
    if (IsUIBlockLine(token)) return ParseOpenUI(nextLine, keyword, flags.List(), nullptr);
    if (Is(token, "*OpenUINUV")) return ParseOpenUINUV(nextLine, keyword, flags.List(), nullptr);
  }
  // The line is not this definition's: the loop reads it as a line of its own.
  PushBackLine(next);
  return new PPDXErrorObj(kPPDXErrBadFlagsLine, CString(keyword), false);
}

// Blank lines and remarks between the lines of a definition are passed over.
bool NUVPPD::NextDefinitionLine(std::string& line) {
  ReportScope quiet(*this, nullptr);
  while (NextFileLine(line)) {
    // An unreadable line is handed back untested, so that the caller stops at it rather than
    // reading past it.
    if (HasUnreadableByte(line)) return true;
    PPDStream stream(line.data(), static_cast<long>(line.size()));
    char token[kPPDTokenBufferSize];
    if (!NextToken(stream, token, kLineStops, true) || token[0] == '\0' || IsPlainComment(token)) continue;
    return true;
  }
  return false;
}

// Ties the definition to its group and hands the flags on with it. When the line names another
// keyword than the definition, or gives no group keyword, the result is null and no control is
// made.
PPDXErrorObj* NUVPPD::ParseGroup(PPDStream& line, char const* keyword, PointerList& flags) {
  char first[kPPDTokenBufferSize];
  if (!NextToken(line, first, kLineStops, true) || first[0] == '\0')
    return new PPDXErrorObj(kPPDXErrBadGroupLine, CString(""), false);
  if (!Is(first, keyword)) return nullptr;
  char groupKeyword[kPPDTokenBufferSize];
  if (!NextToken(line, groupKeyword, kSlashColonStops, true) || groupKeyword[0] == '\0') return nullptr;
  // An existing group is used first; FindAndCreateParent is asked only when the lookup finds none.
  // A group that is still null goes on to the parsers, and the Boolean and popup ones then turn to
  // ParseOrphans.
  PPDXGroup* group = FindGroupElement(groupKeyword);
  if (!group) group = FindAndCreateParent(groupKeyword);

  std::string next;
  if (!NextDefinitionLine(next)) return nullptr;
  PPDStream nextLine(next.data(), static_cast<long>(next.size()));
  char token[kPPDTokenBufferSize] = "";
  if (!HasUnreadableByte(next) && NextToken(nextLine, token, kLineStops, true)) {
    if (Is(token, "*%NUVJobNote")) {
      // A job note is given the group only when it is a roll-down; a plain group or a scroll pane
      // is passed as null.
      PPDXGroup* rollDown = dynamic_cast<PPDXRollDown*>(group) ? group : nullptr;
      return ParseJobNote(nextLine, keyword, flags, rollDown);
    }
    if (Is(token, "*%NUVRange") || Is(token, "*%NUVUnitRange")) return ParseRange(nextLine, keyword, flags, group);
    if (IsUIBlockLine(token)) return ParseOpenUI(nextLine, keyword, flags, group);
    if (Is(token, "*OpenUINUV")) return ParseOpenUINUV(nextLine, keyword, flags, group);
  }
  PushBackLine(next);
  return new PPDXErrorObj(kPPDXErrBadGroupLine, CString(keyword), false);
}

// For *OpenUI *Duplex/Two Sided: PickOne the pieces are the keyword *Duplex up to the slash, the
// translation Two Sided up to the colon, and the type PickOne. The type chooses the control:
// Boolean, or a popup with single or multiple choice; another type is an error.
PPDXErrorObj* NUVPPD::ParseOpenUI(PPDStream& line, char const* keyword, PointerList& flags, PPDXGroup* group) {
  char blockKeyword[kPPDTokenBufferSize];
  if (!NextToken(line, blockKeyword, kSlashColonStops, true) || blockKeyword[0] == '\0')
    return new PPDXErrorObj(kPPDXErrUIBlockWithoutKeyword, CString(keyword), false);
  char translation[kPPDTokenBufferSize] = "";
  bool const translated = NextToken(line, translation, kColonStops, true);
  CFRef<CFStringRef> name = translated ? Translate(translation) : CFRef<CFStringRef>();
  char type[kPPDTokenBufferSize];
  if (!NextToken(line, type, ";()", true)) return new PPDXErrorObj(kPPDXErrBadUIType, CString(keyword), false);
  if (Is(type, "Boolean")) return ParseBooleanControl(keyword, name.get(), flags, group);
  if (Is(type, "PickOne")) return ParsePopupControl(keyword, name.get(), flags, group, false);
  if (Is(type, "PickMany")) return ParsePopupControl(keyword, name.get(), flags, group, true);
  return new PPDXErrorObj(kPPDXErrBadUIType, CString(keyword), false);
}

// A line with a byte the reader cannot take is left out and marks the block `unreadable`.
bool NUVPPD::ReadUIBlock(char const* keyword, std::function<void(PPDStream&, std::string_view)> const& onDefault,
                         std::function<void(PPDStream&, std::string_view)> const& onOption, bool& unreadable) {
  std::string_view const name(keyword);
  unreadable = false;
  // A line is viewed where the reader holds it: a handler that reads further lines is done with
  // this one before it does.
  std::string_view text;
  bool unreadableLine = false;
  // Runs until an end keyword, and answers false if the file ends first. A handler may itself read
  // further lines, so the next pass starts after whatever it took.
  while (NextFileLine(text, unreadableLine)) {
    if (unreadableLine) {
      // Reading goes on to the block's end, so the lines after the bad one are not left to be
      // parsed as something else.
      unreadable = true;
      continue;
    }
    // A long remark is cut as it is read; that loses nothing worth a report.
    ReportScope scope(*this, IsPlainComment(text) ? nullptr : keyword);
    PPDStream line(text.data(), static_cast<long>(text.size()));
    char buffer[kPPDTokenBufferSize];
    std::string_view token;
    // Tokens are cut at colons only, so *PageSize Letter/US Letter stays one token, which the
    // option handler splits into keyword, option and translation.
    while (ViewToken(line, buffer, kColonStops, token)) {
      if (IsBlockEnd(token)) return true;
      if (token == "*OrderDependency") continue;
      if (StartsWith(token, "*Default")) {
        onDefault(line, token);
        break;
      }
      if (StartsWith(token, name)) {
        onOption(line, token);
        break;
      }
    }
  }
  return false;
}

// Collects the default and the options while ReadUIBlock runs, then builds the popup only when the
// block is whole. Until then items, defaultKeyword and the caller's flags own what was gathered,
// so an early return frees it.
PPDXErrorObj* NUVPPD::ParsePopupControl(char const* keyword, __CFString const* name, PointerList& flags,
                                        PPDXGroup* group, bool const& multiple) {
  OwnedPointerList<_PopupItem> items;
  std::unique_ptr<CString> defaultKeyword;
  std::unique_ptr<PPDXErrorObj> pending;

  auto onDefault = [&](PPDStream& line, std::string_view token) {
    char option[kPPDTokenBufferSize] = "";
    // Two spellings are read: *DefaultPageSize: Letter has the option next, while a bare *Default
    // is followed first by a keyword, which must be this definition's or the line is ignored.
    if (token == "*Default") {
      char named[kPPDTokenBufferSize];
      if (!NextToken(line, named, kSlashColonStops, true) || !Is(named, keyword)) return;
      if (!NextToken(line, option, "|:\"", true)) option[0] = '\0';
    } else if (!NextToken(line, option, kSlashColonStops, true) || option[0] == '\0') {
      char ignored[kPPDTokenBufferSize];
      NextToken(line, ignored, kSlashColonStops, true);
      return;
    }
    if (option[0] == '\0') return;
    if (defaultKeyword) {
      // The second default is only noted here, since the rest of the block must still be read; the
      // error is returned afterwards.
      if (!pending) pending.reset(new PPDXErrorObj(kPPDXErrBadPickBlock, CString(keyword), true));
      return;
    }
    defaultKeyword.reset(new CString(option));
  };
  std::string code;  // one buffer for every option's PostScript
  auto onOption = [&](PPDStream& line, std::string_view token) {
    PPDStream parts(token.data(), static_cast<long>(token.size()));
    char skipped[kPPDTokenBufferSize], option[kPPDTokenBufferSize], translation[kPPDTokenBufferSize];
    std::string_view keywordPart;
    ViewToken(parts, skipped, kLineStops, keywordPart);
    if (!NextToken(parts, option, kSlashColonStops, true) || option[0] == '\0') return;
    if (!NextToken(parts, translation, kColonStops, true)) translation[0] = '\0';
    // Fetching the PostScript can read further lines while token still views the present one, so
    // the option and translation are copied out before this call.
    unsigned long const length = GetPostscriptString(line, code);
    CFRef<CFStringRef> itemName = Translate(translation);
    items.Add(new _PopupItem(option, itemName.get(), reinterpret_cast<unsigned char const*>(code.data()),
                             static_cast<long>(length)));
  };

  bool unreadable = false;
  if (!ReadUIBlock(keyword, onDefault, onOption, unreadable))
    return new PPDXErrorObj(kPPDXErrBadPickBlock, CString(keyword), true);
  if (pending) return pending.release();
  if (unreadable) return new PPDXErrorObj(kPPDXErrUnreadableByte, CString(keyword), false);
  // A missing default is recorded but does not stop the popup, which is then made with a null
  // default.
  if (!defaultKeyword) RecordError(new PPDXErrorObj(kPPDXErrNoDefault, CString(keyword), false));
  if (!group && !ParseOrphans()) return new PPDXErrorObj(kPPDXErrNoGroup, CString(keyword), false);

  PPDXPopupControl* popup =
      new (std::nothrow) PPDXPopupControl(keyword, name, flags, true, multiple, items.List(), defaultKeyword.get());
  if (!popup) return new PPDXErrorObj(kPPDXErrNoControl, CString(keyword), false);
  // The popup now holds the default, the items and the flags, so their owners let go of them.
  // Doing this before the null check above would lose them when memory runs out.
  defaultKeyword.release();
  items.List().MakeEmpty();
  flags.MakeEmpty();
  SetupControl(group, popup, true);
  mKeywordMap->insert(keyword, popup);
  return nullptr;
}

// Follows the popup's course, with two fixed states in place of an item list. What a state gathers
// stays owned by it until the control exists.
PPDXErrorObj* NUVPPD::ParseBooleanControl(char const* keyword, __CFString const* name, PointerList& flags,
                                          PPDXGroup* group) {
  struct State {
    std::unique_ptr<CString> text;
    MallocBytes code;
    unsigned long length = 0;
  } trueState, falseState;
  bool defaultTrue = false, sawDefault = false, badOption = false;

  auto onDefault = [&](PPDStream& line, std::string_view) {
    // A default other than True, such as False, still counts as given and leaves defaultTrue
    // false.
    sawDefault = true;
    char option[kPPDTokenBufferSize];
    if (NextToken(line, option, kSlashColonStops, true) && Is(option, "True")) defaultTrue = true;
  };
  auto onOption = [&](PPDStream& line, std::string_view token) {
    if (badOption) return;
    PPDStream parts(token.data(), static_cast<long>(token.size()));
    char skipped[kPPDTokenBufferSize], option[kPPDTokenBufferSize], text[kPPDTokenBufferSize];
    std::string_view keywordPart;
    if (!ViewToken(parts, skipped, kLineStops, keywordPart)) return;
    if (!NextToken(parts, option, kSlashColonStops, true)) return;
    // The match is exact: true in small letters is a bad option like any other name. One bad
    // option fails the whole control, but the block is still read to its end.
    State* state = Is(option, "True") ? &trueState : Is(option, "False") ? &falseState : nullptr;
    if (!state) {
      badOption = true;
      return;
    }
    // A repeated True or False line replaces the text and code of the earlier one.
    state->text.reset(NextToken(parts, text, kColonStops, true) && text[0] != '\0' ? new CString(text) : nullptr);
    std::string code;
    state->length = GetPostscriptString(line, code);
    state->code = CopyToMalloc(code.data(), state->length);
    // Covers an option with no PostScript as well as a failed copy: a null pointer goes with
    // length 0.
    if (!state->code) state->length = 0;
  };

  bool unreadable = false;
  bool const ended = ReadUIBlock(keyword, onDefault, onOption, unreadable);
  if (badOption) return new PPDXErrorObj(kPPDXErrBadBooleanOption, CString(keyword), false);
  if (unreadable) return new PPDXErrorObj(kPPDXErrUnreadableByte, CString(keyword), false);
  if (!ended) return nullptr;
  if (!sawDefault) RecordError(new PPDXErrorObj(kPPDXErrNoDefault, CString(keyword), false));
  if (!group && !ParseOrphans()) return new PPDXErrorObj(kPPDXErrNoGroup, CString(keyword), false);

  PPDXBooleanControl* control = new (std::nothrow) PPDXBooleanControl(
      keyword, name, flags, true, trueState.text.get(), trueState.code.get(), static_cast<long>(trueState.length),
      falseState.text.get(), falseState.code.get(), static_cast<long>(falseState.length), defaultTrue);
  if (!control) return new PPDXErrorObj(kPPDXErrNoControl, CString(keyword), true);
  // The control was given raw pointers, so the unique_ptrs release them, and the flags list is
  // emptied, only once it exists.
  trueState.text.release();
  trueState.code.release();
  falseState.text.release();
  falseState.code.release();
  flags.MakeEmpty();
  SetupControl(group, control, true);
  mKeywordMap->insert(keyword, control);
  return nullptr;
}

// Skips a block that no control is made from: it records the fact, then reads up to *CloseUINUV so
// that the lines inside are not taken for definitions. The flags stay in the caller's list, which
// deletes them.
PPDXErrorObj* NUVPPD::ParseOpenUINUV(PPDStream&, char const* keyword, PointerList&, PPDXGroup*) {
  RecordError(new PPDXErrorObj(kPPDXErrSkippedBlock, CString(keyword), false));
  std::string text;
  while (NextFileLine(text)) {
    PPDStream line(text.data(), static_cast<long>(text.size()));
    char token[kPPDTokenBufferSize];
    if (NextToken(line, token, kLineStops, true) && Is(token, "*CloseUINUV")) return nullptr;
  }
  return new PPDXErrorObj(kPPDXErrUnclosedSkippedBlock, CString(keyword), true);
}
