// Files: to be written
#pragma once
