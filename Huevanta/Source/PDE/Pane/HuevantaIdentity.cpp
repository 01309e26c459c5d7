// The color bundle's identity values and its pane object, as the plug-in glue asks for them.
#include <new>

#include "HuevantaPDE.h"
#include "PDEIdentity.h"

PDEBundleIdentity const& GetPDEBundleIdentity() {
  static PDEBundleIdentity const identity = {"com.nuv.print.pde.3D9A5C21-6E48-4F0B-9A27-C4E1B8D05F63.Hvnt", 'NUV1',
                                             "Huevanta"};
  return identity;
}

PDEPaneObject* CreatePDEPaneObject() { return new (std::nothrow) HuevantaPDE; }
