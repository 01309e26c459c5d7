// The image shift bundle's identity values and its pane object, as the plug-in glue asks for them.
#include <new>

#include "ImageShiftPDE.h"
#include "PDEIdentity.h"

PDEBundleIdentity const& GetPDEBundleIdentity() {
  static PDEBundleIdentity const identity = {"com.nuv.print.pde.5C72A0E9-D41B-4E85-8F6C-01B3D9A7E258.ImSh", 'NUV1',
                                             "ImageShift"};
  return identity;
}

PDEPaneObject* CreatePDEPaneObject() { return new (std::nothrow) ImageShiftPDE; }
