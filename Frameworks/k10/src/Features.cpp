// k10 feature list.
#include <k10/k10.h>

#include "Engine.h"

using kcore::Engine;
using kcore::Status;

// Hands out a server's feature names and values as two lists of equal length, where entry i of one
// belongs to entry i of the other.
K10Status FEAT_getFeatureList(KorvellServerHandle handle, char*** outNames, char*** outValues, int32_t* outCount,
                              int32_t) {
  if (!outNames || !outValues || !outCount) return kKorvellParamErr;
  *outNames = nullptr;
  *outValues = nullptr;
  *outCount = 0;
  return Engine::Shared().CallOn("FEAT_getFeatureList", handle, nullptr, [&](const auto& connection) -> Status {
    std::vector<std::string> names;
    std::vector<std::string> values;
    for (const auto& feature : connection->server->features) {
      names.push_back(connection->Out(feature.first));
      values.push_back(connection->Out(feature.second));
    }
    Engine& engine = Engine::Shared();
    char** nameList = engine.CopyStringList(names);
    char** valueList = engine.CopyStringList(values);
    // Either list may have failed alone. Free ignores null, so both can be passed, and the outputs
    // are set only once both lists exist.
    if (!nameList || !valueList) {
      engine.Free(nameList);
      engine.Free(valueList);
      return kKorvellMemoryErr;
    }
    *outNames = nameList;
    *outValues = valueList;
    *outCount = static_cast<int32_t>(names.size());
    return kKorvellNoErr;
  });
}
