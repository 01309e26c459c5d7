// The booklet maker bundle's identity, its pane object and its exported factory.
#include "BookletMakerPDE.h"
#include "PDEIdentity.h"
#include "PDEPluginGlue.h"

PDEBundleIdentity const& GetPDEBundleIdentity() {
  static PDEBundleIdentity const identity = {"com.nuv.print.pde.A6E3F185-7B02-4D9C-B5A1-E8C4260F93D7.BkMk", 'NUV1',
                                             "BookletMaker"};
  return identity;
}

PDEPaneObject* CreatePDEPaneObject() { return new BookletMakerPDE(); }

PDE_DEFINE_PLUGIN_FACTORY(BookletMakerPluginFactory)
