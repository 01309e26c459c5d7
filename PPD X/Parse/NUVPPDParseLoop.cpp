// The document's parse loop: reads the file line by line and hands each line to its handler.
#include <cstring>
#include <string>
#include <string_view>

#include "CString.h"
#include "GroupName.h"
#include "KeywordSet.h"
#include "KeywordTo_PPDControl.h"
#include "NUVPPD.h"
#include "PPDFileStream.h"
#include "PPDLineReader.h"
#include "PPDXControl.h"
#include "PPDXControls.h"
#include "PPDXErrors.h"
#include "PPDXGroup.h"
#include "PPDXGroups.h"
#include "PPDXProperties.h"
#include "PPDXShortcuts.h"
#include "TokenDelimiters.h"

namespace {

// Made once: most lines of a file are read with these.
TokenDelimiters const kLineStops(" \t:");

// Reads the line's keyword when it starts the line and ends at a blank, tab or colon within the
// token buffer's length, as the tokenizer would (the stop goes with it), and gives its length;
// false, reading nothing, for any other line.
bool TakePlainKeyword(PPDStream& line, char (&token)[kPPDTokenBufferSize], std::size_t& tokenLength) {
  std::size_t left = 0;
  char const* const bytes = line.Unread(left);
  if (left == 0 || bytes[0] == ' ' || bytes[0] == '\t') return false;
  char const* const end = kLineStops.Stops().Find(bytes, bytes + left);
  std::size_t const length = static_cast<std::size_t>(end - bytes);
  if (length == 0 || length >= kPPDTokenBufferSize || length == left) return false;
  if (*end != ' ' && *end != '\t' && *end != ':') return false;
  std::memcpy(token, bytes, length);
  token[length] = '\0';
  tokenLength = length;
  line.Consume(length + 1);
  return true;
}

// The line's first token as far as a NUL lets it be read, for the error that names it.
std::string LeadingKeyword(std::string_view line) {
  std::size_t const start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::string();
  std::size_t const end = line.find_first_of(std::string_view(" \t:\0", 4), start);
  return std::string(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

}  // namespace

void NUVPPD::Parse() {
  if (!mProperties || !mGroups || !mControls) {
    RecordError(new PPDXErrorObj(kPPDXErrNoControl, true));
    return;
  }
  if (!mPPDFile) {
    mKeywordMap->EndInsertion();
    return;
  }
  PPDFileStream file(mPPDFile, true);
  if (file.Bad()) {
    RecordError(new PPDXErrorObj(kPPDXErrUnreadableFile, true));
    mKeywordMap->EndInsertion();
    return;
  }
  // Whole lines, however long, across chunk boundaries and 0xFF bytes, so the parse reads on
  // instead of ending there with the document called valid.
  PPDLineReader lines(file);
  mLineReader = &lines;

  PPDXErrorObj* firstLineError = nullptr;
  char token[kPPDTokenBufferSize];
  if (NextToken(file, token, kLineStops, true) && token[0] != '\0') firstLineError = TestPPDFile(file, token);

  // A line is viewed where the reader holds it: a handler that reads further lines is done
  // with this one before it does.
  std::string_view line;
  bool unreadable = false;
  while (!firstLineError && lines.Next(line, unreadable)) {
    if (unreadable) {
      RecordError(new PPDXErrorObj(kPPDXErrUnreadableByte, CString(LeadingKeyword(line).c_str()), false));
      continue;
    }
    PPDStream lineStream(line.data(), static_cast<long>(line.size()));
    std::size_t length = 0;
    if (!TakePlainKeyword(lineStream, token, length)) {
      if (!NextToken(lineStream, token, kLineStops, true) || token[0] == '\0') continue;
      length = std::strlen(token);
    }
    ReportScope scope(*this, token);
    if (PPDXErrorObj* error = Dispatch(lineStream, std::string_view(token, length))) {
      bool const stop = error->IsFatal() || mAllErrorsFatal;
      RecordError(error);
      if (stop) break;
    }
  }

  FinishParse();
  mLineReader = nullptr;
  Record(firstLineError);
  mKeywordMap->EndInsertion();
}

PPDXErrorObj* NUVPPD::TestPPDFile(PPDStream& file, char const* keyword) {
  if (std::strcmp(keyword, "*PPD-Adobe") != 0) return new PPDXErrorObj(kPPDXErrNotPPD43, true);
  char value[kPPDTokenBufferSize];
  if (GetQuotedString(file, value, sizeof value) == 0 || std::strcmp(value, "4.3") != 0)
    return new PPDXErrorObj(kPPDXErrNotPPD43, true);
  mValidPPD = true;
  return nullptr;
}

PPDXErrorObj* NUVPPD::Dispatch(PPDStream& line, std::string_view token) {
  struct Handler {
    char const* token;
    PPDXErrorObj* (*parse)(NUVPPD&, PPDStream&);
  };
  static Handler const kHandlers[] = {
      {"*UIConstraints", [](NUVPPD& d, PPDStream& s) { return d.ParseUIConstraint(s, false); }},
      {"*%NUVUIConstraints", [](NUVPPD& d, PPDStream& s) { return d.ParseUIConstraint(s, false); }},
      {"*%NUVPropPage", [](NUVPPD& d, PPDStream& s) { return d.ParsePropertyPage(s); }},
      {"*%NUVGroupName", [](NUVPPD& d, PPDStream& s) { return d.ParseGroupName(s); }},
      {"*%NUVParent", [](NUVPPD& d, PPDStream& s) { return d.ParseParent(s); }},
      {"*%NUVFlags", [](NUVPPD& d, PPDStream& s) { return d.ParseControl(s); }},
      {"*%NVShortcut", [](NUVPPD& d, PPDStream& s) { return d.ParseShortcut(s); }},
      {"*%NUVSpecialOption", [](NUVPPD& d, PPDStream& s) { return d.ParseSpecialOption(s); }},
      {"*%NUVJobNote", [](NUVPPD& d, PPDStream& s) { return d.ParseJobNote(s); }},
      {"*%NUVUIRequires", [](NUVPPD& d, PPDStream& s) { return d.ParseUIConstraint(s, true); }},
  };
  static KeywordSet const kTokens = [] {
    KeywordSet tokens;
    for (Handler const& handler : kHandlers) tokens.Add(handler.token);
    return tokens;
  }();
  int const found = kTokens.Find(token);
  if (found >= 0) return kHandlers[found].parse(*this, line);
  return ParsePSKeywords(line, token.data());
}

bool NUVPPD::NextFileLine(std::string& line) { return mLineReader && mLineReader->Next(line); }

bool NUVPPD::NextFileLine(std::string_view& line, bool& unreadable) {
  return mLineReader && mLineReader->Next(line, unreadable);
}

void NUVPPD::PushBackLine(std::string const& line) {
  if (mLineReader) mLineReader->PushBack(line);
}

void NUVPPD::FinishParse() {
  ResolveShortcuts();
  CollectOrphanGroups();
  DeletePendingLists();
}

void NUVPPD::ResolveShortcuts() {
  PointerList found;
  for (PointerListItr it = mShortcutKeywords.Begin(); it != mShortcutKeywords.End(); ++it) {
    CString const* keyword = static_cast<CString const*>(*it);
    CNTL_TYPE type;
    if (PPDXControl* control = mControls->Find(*keyword, type, true))
      found.PushBack(control);
    else
      RecordError(new PPDXErrorObj(kPPDXErrBadShortcut, *keyword, false));
  }
  delete mShortcuts;
  mShortcuts = new PPDXShortcuts(found);
}

void NUVPPD::CollectOrphanGroups() {
  if (!ParseOrphans()) return;
  for (PointerListItr it = mGroupNames.Begin(); it != mGroupNames.End(); ++it) {
    GroupName const* name = static_cast<GroupName const*>(*it);
    if (FindGroupElement(name->Keyword())) continue;
    mGroups->Add(new PPDXGroup(name->Keyword(), name->Translation(), name->IsVisible()));
  }
}
