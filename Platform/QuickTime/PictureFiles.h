// Reading picture files (TIFF through libtiff, PNG through cairo) into pixels.
#pragma once
#include <memory>
#include <string>
#include <ApplicationServices/QDRecording.h>

namespace quicktime {

// Decodes the picture at a POSIX path; *status is 0, -43 (no such file) or codecBadDataErr.
std::shared_ptr<const QDPixelImage> ReadPictureFile(const std::string& path, OSErr* status);
// The POSIX path named by a file URL ("file:///a%20b" or "file://localhost/..."); empty when it names none.
std::string PathFromFileURL(const std::string& url);

}  // namespace quicktime
