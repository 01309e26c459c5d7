// NUVPPD: the system's PPD document of pages, scroll panes, roll-downs, groups and controls.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "CFRef.h"
#include "NUVPPDOptions.h"
#include "PPDX.h"
#include "PointerList.h"

class CString;
class CStringSoup;
class GroupName;
class ConstraintForest;
class KeywordTo_PPDControl;
class PPDStream;
class PPDXControl;
class PPDXControls;
class PPDXErrorObj;
class PPDXGroup;
class PPDXGroups;
class PPDXPopupControl;
class PPDXProperties;
class PPDXRollDown;
class PPDXShortcuts;
class Settings;
struct _PopupItem;

// One answer record of a constraint query.
struct SharedConstraintRec {
  PPDXControl* control;  // control named by the entry's second keyword, or null
  uint16_t item;         // 1-based item of a popup, 0xFFFF for none
};

class NUVPPD : public PPDX {
 public:
  // Parses the PPD at the URL when its *PCFileName is one of the names.
  NUVPPD(__CFURL const* url, _PARSE_OPTIONS_ const& options, __CFArray const* names);
  // Parses the PPD named by the FSSpec when its *PCFileName is one of the names.
  NUVPPD(FSSpec const& location, _PARSE_OPTIONS_ const& options, __CFArray const* names);
  // A document without file, with empty collections.
  explicit NUVPPD(_PARSE_OPTIONS_ const& options);
  // Rebuilds a document from a settings store (see IsRebuilt for the outcome).
  NUVPPD(Settings& store, __CFURL const* url, __CFArray const* names);
  ~NUVPPD() override;
  using PPDX::Build;

  NUVPPD(NUVPPD const&) = delete;
  NUVPPD& operator=(NUVPPD const&) = delete;

  // Runs the parse loop over the document's file; returns nothing, errors are recorded.
  void Parse() override;
  // Reads the vendor version lines and InstallableOptions groups, else the header keywords.
  PPDXErrorObj* ParsePSKeywords(PPDStream& line, char const* keyword) override;

  // Adds a pick-one popup built from outside values; the new popup or null.
  virtual PPDXPopupControl* PPDCreatePopupMenu(char const* groupKeyword, char const* keyword, char const* translation,
                                               PointerList& items, CString* defaultKeyword);
  // Replaces the items and default of an existing popup; true when rebuilt.
  virtual bool PPDReconcilePopupMenu(char const* keyword, char const* translation, PointerList& items,
                                     CString* defaultKeyword);

  // Writes the whole document into the store; true on success.
  bool Save(Settings& store);
  // Reads the controls' values back from the store; true on success.
  bool Restore(Settings& store);

  // The owned collections (null before Build).
  PPDXControls* GetControls() const { return mControls; }
  PPDXProperties* GetProperties() const { return mProperties; }
  PPDXGroups* GetGroups() const { return mGroups; }
  PPDXShortcuts* GetShortcuts() const { return mShortcuts; }

  // The constraint entries for a control at a value; their number, list through `list`.
  int32_t GetConstraintList(void* control, long value, SharedConstraintRec** list);
  // The requirement entries for a control; their number, list through `list`.
  int32_t GetRequiresList(void* control, SharedConstraintRec** list);
  // Releases an answer array and clears the pointer.
  void ReleaseConstraintList(SharedConstraintRec*& list);
  // Releases an answer array and clears the pointer.
  void ReleaseRequiresList(SharedConstraintRec*& list);

  // True when both documents read the same file with the same *PCFileName.
  bool operator==(NUVPPD const& other) const;
  // Copies the PPD file's FSSpec; false without file.
  bool GetFileSpec(FSSpec& location);
  // Bit 0 of the parse options.
  bool ParseOrphans() const { return (mParseOptions & kParseOrphans) != 0; }
  // Bit 1 of the parse options.
  bool ParseHidden() const { return (mParseOptions & kParseHidden) != 0; }
  // The *%NVFileVersion value, or null.
  char const* NVFileVersion() const;
  // The *%NVVersion value, or null.
  char const* NVVersion() const;
  // The number of entries in the constraints (requires false) or requires forest.
  int32_t ConstraintEntryCount(bool requires) const;
  // True when the rebuild constructor accepted the store (false for parsed documents).
  bool IsRebuilt() const { return mRebuilt; }

  // The process-wide display options.
  static _DISPLAY_OPTIONS_ Options();
  // Replaces the process-wide display options.
  static void Options(_DISPLAY_OPTIONS_ options);
  // Sets bit 0 of the display options.
  static void IncludeOrphans();
  // Sets bit 1 of the display options.
  static void IncludeHidden();
  // Sets the display options to 0.
  static void ExcludeOrphans();
  // Sets the display options to 0.
  static void ExcludeHidden();
  // The job-note extension level.
  static _EXTENSIONS_SUPPORT_ GetExtensions();
  // Replaces the job-note extension level.
  static void SetExtensions(_EXTENSIONS_SUPPORT_ level);

  // Places a new control in its roll-down (or none) and appends it to the controls.
  void SetupControl(PPDXGroup* group, PPDXControl* control, bool report);
  // The group of a pending group name, made on demand; null when none is declared.
  PPDXGroup* FindAndCreateParent(char const* keyword);

  // A constraint line into the constraints (requires false) or requires forest.
  PPDXErrorObj* ParseUIConstraint(PPDStream& line, bool requires);
  // The first-line test: null when the file opens with *PPD-Adobe "4.3", else error 28.
  PPDXErrorObj* TestPPDFile(PPDStream& file, char const* keyword);

 private:
  void Initialize();
  void Build();
  bool BuildFromSettings(Settings& store);
  bool SaveInto(Settings& store);
  void ResolveHeirarchy();
  void Record(PPDXErrorObj* error);
  bool NextFileLine(std::string& line);
  // The next line viewed where the reader holds it, valid until the next line is read; `unreadable`
  // tells whether it holds a NUL.
  bool NextFileLine(std::string_view& line, bool& unreadable);
  void PushBackLine(std::string const& line);
  bool NextDefinitionLine(std::string& line);
  // Reads a UI block's lines to its end, handing default and option lines on with their first
  // token; the token lies in the line and is valid while the handler runs.
  bool ReadUIBlock(char const* keyword, std::function<void(PPDStream& line, std::string_view token)> const& onDefault,
                   std::function<void(PPDStream& line, std::string_view token)> const& onOption, bool& unreadable);
  // Hands the line to its keyword's handler; `token` is NUL-terminated where it ends.
  PPDXErrorObj* Dispatch(PPDStream& line, std::string_view token);
  void FinishParse();
  // Deletes the pending shortcut keywords and group names and empties both lists.
  void DeletePendingLists();
  void ResolveShortcuts();
  void CollectOrphanGroups();
  PPDXGroup* FindGroupElement(char const* keyword) const;
  bool HasControl(char const* keyword) const;
  GroupName* FindGroupName(char const* keyword) const;
  CFRef<CFStringRef> Translate(char const* text) const;

  PPDXErrorObj* ParsePropertyPage(PPDStream& line);
  PPDXErrorObj* ParseGroupName(PPDStream& line);
  PPDXErrorObj* ParseParent(PPDStream& line);
  PPDXErrorObj* ParseShortcut(PPDStream& line);

  PPDXErrorObj* ParseControl(PPDStream& line);
  PPDXErrorObj* ParseGroup(PPDStream& line, char const* keyword, PointerList& flags);
  PPDXErrorObj* ParseOpenUI(PPDStream& line, char const* keyword, PointerList& flags, PPDXGroup* group);
  PPDXErrorObj* ParseBooleanControl(char const* keyword, __CFString const* name, PointerList& flags, PPDXGroup* group);
  PPDXErrorObj* ParsePopupControl(char const* keyword, __CFString const* name, PointerList& flags, PPDXGroup* group,
                                  bool const& multiple);
  PPDXErrorObj* ParseOpenUINUV(PPDStream& line, char const* keyword, PointerList& flags, PPDXGroup* group);

  PPDXErrorObj* ParseRange(PPDStream& line, char const* keyword, PointerList& flags, PPDXGroup* group);
  PPDXErrorObj* ParseJobNote(PPDStream& line, char const* keyword, PointerList& flags, PPDXGroup* group);
  PPDXErrorObj* ParseJobNote(PPDStream& line);
  PPDXErrorObj* ParseJobNoteRest(PPDStream& line, char const* keyword, PointerList& flags, PPDXGroup* group,
                                 bool inDefinition);
  PPDXErrorObj* ParseSpecialOption(PPDStream& line);

  int32_t CommonGetForestList(void* control, long value, SharedConstraintRec** list, ConstraintForest* forest);

  _PARSE_OPTIONS_ mParseOptions;
  PPDXProperties* mProperties;
  PPDXGroups* mGroups;
  PPDXControls* mControls;
  PPDXShortcuts* mShortcuts;
  bool mInstallableOptions;
  PPDXRollDown* mInstallableRollDown;
  CString* mNVFileVersion;
  CString* mNVVersion;
  PointerList mShortcutKeywords;  // owned CStrings, during the parse only
  PointerList mGroupNames;        // owned GroupNames, during the parse only
  KeywordTo_PPDControl* mKeywordMap;
  ConstraintForest* mConstraints;
  ConstraintForest* mRequires;
  CStringSoup* mConstraintSoup;
  bool mRebuilt;
  // Every placed control by keyword, so a definition finds an earlier one without a walk. The
  // keys view the controls' own keywords, which live and stay as they are while the document does.
  std::unordered_multimap<std::string_view, PPDXControl*> mControlsByKeyword;

  static std::atomic<_DISPLAY_OPTIONS_> sDisplayOptions;
  static std::atomic<_EXTENSIONS_SUPPORT_> sExtensionsSupport;
};
