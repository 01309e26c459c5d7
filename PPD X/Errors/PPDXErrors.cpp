// PPDXErrors: the document's errors in the order recorded, walked with an inner cursor.
#include "PPDXErrors.h"

PPDXErrors::PPDXErrors() : mErrors(), mCursor(mErrors.Begin()) {}

PPDXErrors::~PPDXErrors() = default;

void PPDXErrors::Add(PPDXErrorObj* error) { mErrors.PushBack(error); }

PPDXErrorObj* PPDXErrors::First() {
  if (mErrors.Empty()) return nullptr;
  mCursor = mErrors.Begin();
  return static_cast<PPDXErrorObj*>(*mCursor);
}

PPDXErrorObj* PPDXErrors::Next() {
  if (mErrors.Empty() || mCursor == mErrors.End() || mCursor.Node() == nullptr) return nullptr;
  ++mCursor;
  return static_cast<PPDXErrorObj*>(*mCursor);
}
