// ServerFeatures: the server's feature list of names and values.
#include "ServerFeatures.h"

#include "AsyncTicket.h"

#include <cstring>

ServerFeatures::ServerFeatures(Parvanel* parvanel) : SessionBasedClass(parvanel) {}

ServerFeatures::~ServerFeatures() {
  korvell_free(mNames);
  korvell_free(mValues);
  mCount = -1;
}

int16_t ServerFeatures::OpenSession() { return 0; }

AsyncTicket* ServerFeatures::OpenSessionAsync() { return new AsyncTicket(this); }

int16_t ServerFeatures::CloseSession() { return 0; }

// A count of -1 means not fetched, so a failed fetch is tried again on the next call, while an
// empty list with count 0 is kept.
bool ServerFeatures::GetFeaturesList() {
  if (mCount != -1) return true;
  char** names = nullptr;
  char** values = nullptr;
  int32_t count = 0;
  if (Stopping()) return false;
  mLastTransactionError = FEAT_getFeatureList(ServerHandle(), &names, &values, &count, 0);
  // The lists are taken over only as a complete pair; otherwise whatever did arrive is freed and
  // the members stay untouched.
  if (mLastTransactionError != 0 || !names || !values || count < 0) {
    korvell_free(names);
    korvell_free(values);
    return false;
  }
  mNames = names;
  mValues = values;
  mCount = count;
  return true;
}

int32_t ServerFeatures::GetFeatureCount() {
  GetFeaturesList();
  return mCount;
}

// The pointers lead into the lists this object owns and end with it.
void ServerFeatures::GetFeatureNameAndValue(int32_t i, const char*& name, const char*& value) const {
  name = nullptr;
  value = nullptr;
  if (mCount < 0 || i < 0 || i >= mCount) return;
  name = mNames[i];
  value = mValues[i];
}

// Needs an earlier GetFeaturesList, else the answer is false. The first match decides: "0"
// followed by a duplicate with "1" gives false.
bool ServerFeatures::SupportsNamedFeature(const char* name) const {
  if (mCount < 1 || !name) return false;
  for (int32_t i = 0; i < mCount; ++i) {
    if (mNames[i] && std::strcmp(mNames[i], name) == 0) return mValues[i] && std::strcmp(mValues[i], "1") == 0;
  }
  return false;
}

bool ServerFeatures::SupportsHuevanta() const { return SupportsNamedFeature("Huevanta"); }
