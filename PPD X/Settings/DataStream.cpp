// DataStream: the fields every byte stream of a Settings store starts with.
#include "DataStream.h"

DataStream::DataStream() : mDataSize(0), mReadPosition(0), mValid(false), mLastError(0) {}

DataStream::~DataStream() = default;
