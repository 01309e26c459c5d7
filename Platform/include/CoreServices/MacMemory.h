// MacMemory: to be written
#pragma once
