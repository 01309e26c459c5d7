// IBCarbonRuntime: to be written
#pragma once
