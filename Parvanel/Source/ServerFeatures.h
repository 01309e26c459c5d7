// ServerFeatures: the server's feature list of names and values.
#pragma once

#include "SessionBasedClass.h"

class ServerFeatures : public SessionBasedClass {
 public:
  // A feature session with nothing fetched yet.
  explicit ServerFeatures(Parvanel* parvanel);
  // Frees both lists.
  ~ServerFeatures() override;

  // 0 without a server call.
  int16_t OpenSession() override;
  // A ticket without a server call.
  AsyncTicket* OpenSessionAsync() override;
  // 0 without a server call.
  int16_t CloseSession() override;

  // Fetches the list once; true when it is there.
  bool GetFeaturesList();
  // The feature count, fetching when needed (-1 when it could not be fetched).
  int32_t GetFeatureCount();
  // Name and value i (both null outside 0 to count - 1).
  void GetFeatureNameAndValue(int32_t i, const char*& name, const char*& value) const;
  // True when the first feature of that name (byte-exact) has the value "1"; never fetches.
  bool SupportsNamedFeature(const char* name) const;
  // SupportsNamedFeature("Huevanta").
  bool SupportsHuevanta() const;

 private:
  char** mNames = nullptr;
  char** mValues = nullptr;
  int32_t mCount = -1;
};
