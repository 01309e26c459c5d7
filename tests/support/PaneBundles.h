// The pane bundles the build makes, as the tests know them: where each is, who it says it is when the
// print dialog loads it, and the bundle a pane object made in the test's own process reads its resources from.
// For suites that link nuv_pane_test_support.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <gtest/gtest.h>

#include <string>

// A pane bundle and what its Prologue tells the print dialog.
struct PaneBundle {
  char const* name;      // the bundle folder is <name>.plugin in the build's Bundles folder
  char const* title;     // the pane's title
  char const* bundleID;  // the bundle identifier, also the pane's user option kind
  char const* creator;   // the creator code's four characters
  UInt32 width;          // the largest size the pane asks for
  UInt32 height;
};

inline constexpr PaneBundle kColorPane = {
    "Huevanta", "Color", "com.nuv.print.pde.3D9A5C21-6E48-4F0B-9A27-C4E1B8D05F63.Hvnt", "NUV1", 525, 200};
inline constexpr PaneBundle kImageShiftPane = {
    "ImageShift", "Image Shift", "com.nuv.print.pde.5C72A0E9-D41B-4E85-8F6C-01B3D9A7E258.ImSh", "NUV1", 525, 200};
inline constexpr PaneBundle kBookletPane = {
    "BookletMaker", "Booklet Maker", "com.nuv.print.pde.A6E3F185-7B02-4D9C-B5A1-E8C4260F93D7.BkMk", "NUV1", 500, 100};
inline constexpr PaneBundle kPrinterInfoPane = {
    "PrinterInfo", "Printer Info", "com.nuv.print.pde.81B4E7D2-2C59-4A6E-B318-5F0A9C6D27E4.PInf", "NUV2", 525, 200};
// The toolkit's test pane built on the plug-in glue.
inline constexpr PaneBundle kGluePane = {"GluePane", "Glue Test", "com.nuv.test.GluePane", "NUV1", 300, 120};

// The path of the built bundle folder.
std::string BundlePath(PaneBundle const& pane);
// The built bundle, opened once per process and recorded as the plug-in's bundle each time it is asked for.
CFBundleRef OpenPaneBundle(PaneBundle const& pane);
// The line a print dialog run's report opens the pane with:
// "Pane: <title> (<bundle ID>), creator <creator>, interface 1.0, at most <width> x <height>".
std::string PaneReportLine(PaneBundle const& pane);
// Loads the built bundle as the print dialog does and holds when what its Prologue tells is `pane`.
::testing::AssertionResult SaysWhoItIs(PaneBundle const& pane);
