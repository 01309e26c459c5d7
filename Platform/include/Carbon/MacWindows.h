// MacWindows: to be written
#pragma once
