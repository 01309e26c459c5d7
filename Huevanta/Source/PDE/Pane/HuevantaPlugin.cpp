// The color bundle's exported CFPlugIn factory, named in its Info.plist.
#include "PDEPluginGlue.h"

PDE_DEFINE_PLUGIN_FACTORY(HuevantaPluginFactory)
