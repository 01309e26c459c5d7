// The printer info bundle's identity values and its pane object, as the plug-in glue asks for them.
#include <new>

#include "PDEIdentity.h"
#include "ProjectPDE.h"

PDEBundleIdentity const& GetPDEBundleIdentity() {
  static PDEBundleIdentity const identity = {"com.nuv.print.pde.81B4E7D2-2C59-4A6E-B318-5F0A9C6D27E4.PInf", 'NUV2',
                                             "PDEProject"};
  return identity;
}

PDEPaneObject* CreatePDEPaneObject() { return new (std::nothrow) ProjectPDE; }
