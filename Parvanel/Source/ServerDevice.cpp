// ServerDevice: one device of the print server with its trays, colorants and messages.
#include "ServerDevice.h"

#include "Attributes.h"
#include "CFRef.h"
#include "DeviceColorInfo.h"
#include "Parvanel.h"
#include "ParvanelText.h"
#include "TrayInfo.h"

namespace {

// A string that is missing or empty counts as absent.
bool IsAbsent(CFStringRef text) { return !text || CFStringGetLength(text) == 0; }

}  // namespace

ServerDevice::ServerDevice(Parvanel* parvanel, int32_t index)
    : mIndex(index), mAttributes(std::make_unique<Attributes>(parvanel)), mParvanel(parvanel) {
  // The open's status is kept because a constructor cannot return it; ReadFailure hands it out
  // later.
  mOpenStatus = mAttributes->OpenSession();
}

// The attribute session is closed while its Attributes object still exists. The Parvanel is only
// borrowed, so it has to outlive the device.
ServerDevice::~ServerDevice() {
  mAttributes->CloseSession();
  mAttributes.reset();
}

// Both buffers must hold kMessageBufferSize bytes. They are written only when the status is 0;
// after a stop or a failed call they keep what the caller had in them.
int16_t ServerDevice::GetMessages(char* message1, char* message2) {
  char* first = nullptr;
  char* second = nullptr;
  if (mParvanel->Stopping()) return kKorvellCancelledErr;
  int16_t status = DEV_getMessages(mParvanel->GetServerHandle(), mIndex, &first, &second, 0);
  if (status == 0) {
    // A long message is cut between characters, so what is kept still reads as the connection's text.
    CopyBoundedText(message1, kMessageBufferSize, first, mParvanel->TextEncoding());
    CopyBoundedText(message2, kMessageBufferSize, second, mParvanel->TextEncoding());
  }
  // Both strings are released on failure too, and only after the copies above are made.
  korvell_free(first);
  korvell_free(second);
  return status;
}

// The bound is the number of trays fetched so far, so before FetchTrayInfo every index gives null.
// The tray stays owned by the device.
TrayInfo* ServerDevice::GetTrayInfo(int32_t i) const {
  if (i < 0 || i >= GetTrayCount()) return nullptr;
  return mTrays[static_cast<size_t>(i)].get();
}

DeviceColorInfo* ServerDevice::GetColorInfo(int32_t i) const {
  if (i < 0 || i >= GetColorCount()) return nullptr;
  return mColors[static_cast<size_t>(i)].get();
}

// Takes only the record's first media name. The new string belongs to the caller, who has to
// release it.
CFStringRef ServerDevice::CreateRecordMediaName(KorvellTrayRecord** records, int32_t count, int32_t i) const {
  if (!records || i < 0 || i >= count || !records[i]) return nullptr;
  const KorvellTrayRecord* record = records[i];
  if (record->mediaNameCount < 1 || !record->mediaNames || !record->mediaNames[0]) return nullptr;
  return mParvanel->TextEncoding().CreateString(record->mediaNames[0], "a tray record's media name");
}

void ServerDevice::FetchTrayInfo() {
  if (mTraysFetched) return;
  // A count of 0 or less makes no trays, yet the fetch still counts as done and is not repeated.
  int32_t trays = mAttributes->GetTrayCount(mIndex);
  if (trays > kMaxTrays) trays = kMaxTrays;

  KorvellTrayRecord** records = nullptr;
  int32_t recordCount = 0;
  // The records only serve as a last source for media names, so a failed call does not end the
  // fetch: the count drops to 0 and each lookup gives null.
  if (!mParvanel->Stopping()) DEV_getTrayInfo(mParvanel->GetServerHandle(), mIndex, &records, &recordCount, 0);
  if (!records || recordCount < 0) recordCount = 0;

  // Takes over the reference it is given: usable text is passed through, an empty string is
  // released before "unknown" replaces it.
  auto orUnknown = [](CFStringRef text) {
    if (!IsAbsent(text)) return text;
    if (text) CFRelease(text);
    return CreateMacRomanString("unknown");
  };
  // Attribute keys count from 1 and records from 0: tray 3 reads vidInput3Name and records[2].
  for (int32_t i = 1; i <= trays; ++i) {
    CFStringRef name =
        orUnknown(mAttributes->GetAttributeSingleAsCFString(AttributeKey("vidInput%dName", i).c_str(), mIndex, true));
    int32_t capacity = mAttributes->GetAttributeSingleAsInt(AttributeKey("vidInput%dMaxCapacity", i).c_str(), mIndex);
    int32_t level = mAttributes->GetAttributeSingleAsInt(AttributeKey("vidInput%dCurrentLevel", i).c_str(), mIndex);

    CFRef<CFStringRef> media = CFRef<CFStringRef>::Adopt(
        mAttributes->GetAttributeSingleAsCFString(AttributeKey("vidInput%dMediaName", i).c_str(), mIndex, true));
    // The media name has three sources, tried in order until one is not empty: the input's own
    // attribute, the medium of the same number, then the tray record.
    if (IsAbsent(media.get()))
      media.reset(mAttributes->GetAttributeSingleAsCFString(AttributeKey("vidMedia%dName", i).c_str(), mIndex, true));
    if (IsAbsent(media.get())) media.reset(CreateRecordMediaName(records, recordCount, i - 1));

    CFStringRef type = orUnknown(
        mAttributes->GetAttributeSingleAsCFString(AttributeKey("vidInput%dMediaType", i).c_str(), mIndex, true));
    // media gives up its reference here, since orUnknown either passes it on or releases it;
    // keeping it would release the string twice.
    auto tray = std::make_unique<TrayInfo>(name, orUnknown(media.release()), type, capacity);
    tray->SetTrayLevel(level);
    mTrays.push_back(std::move(tray));
  }
  korvell_free(records);
  mLoaded = false;
  mTraysFetched = true;
}

void ServerDevice::FetchColorInfo() {
  if (mColorsFetched) return;
  // Set before the reads, so a count that comes back as 0 is not asked for again, and a second
  // call cannot append the colorants twice.
  mColorsFetched = true;
  int32_t colorants = mAttributes->GetAttributeSingleAsInt("vidMarkerColorantNumOfColorants", mIndex);
  // A server cannot make the walk run for ever.
  if (colorants > kMaxColorants) colorants = kMaxColorants;
  for (int32_t i = 1; i <= colorants; ++i) {
    CFStringRef name =
        mAttributes->GetAttributeSingleAsCFString(AttributeKey("vidMarkerColorant%dValue", i).c_str(), mIndex, false);
    // Colorant i is paired with supply i: the name of colorant 2 goes with the capacity and level
    // of supply 2.
    int32_t capacity =
        mAttributes->GetAttributeSingleAsInt(AttributeKey("vidMarkerSupply%dMaxCapacity", i).c_str(), mIndex);
    int32_t level = mAttributes->GetAttributeSingleAsInt(AttributeKey("vidMarkerSupply%dLevel", i).c_str(), mIndex);
    mColors.push_back(std::make_unique<DeviceColorInfo>(name, capacity, level));
  }
}

void ServerDevice::UpdateDeviceInfo() {
  if (!mTraysFetched) FetchTrayInfo();
  // Relies on mTrays keeping the order of the fetch: mTrays[0] is refreshed from
  // vidInput1CurrentLevel.
  for (size_t i = 0; i < mTrays.size(); ++i)
    mTrays[i]->SetTrayLevel(mAttributes->GetAttributeSingleAsInt(
        AttributeKey("vidInput%dCurrentLevel", static_cast<int>(i + 1)).c_str(), mIndex));
  if (!mColorsFetched) FetchColorInfo();
  for (size_t i = 0; i < mColors.size(); ++i)
    mColors[i]->SetCurrentLevel(mAttributes->GetAttributeSingleAsInt(
        AttributeKey("vidMarkerSupply%dLevel", static_cast<int>(i + 1)).c_str(), mIndex));
}

// The trays are loaded inside UpdateDeviceInfo. On later calls both lists exist already, and only
// the levels are read again.
void ServerDevice::GetAllDeviceInfo() {
  FetchColorInfo();
  UpdateDeviceInfo();
}

void ServerDevice::CheckAllScopes() { mAttributes->CheckScopes(0); }

// While stopping, a failed open is not reported as such, and the attribute session's own first
// failure is returned instead.
ServerReadFailure ServerDevice::ReadFailure() const {
  // Every value read on an attribute session that did not open fails: the open is what went wrong.
  if (mOpenStatus != 0 && !mParvanel->Stopping()) return ServerReadFailure{"ATTR_openSession", "", mOpenStatus};
  return mAttributes->FirstReadFailure();
}
