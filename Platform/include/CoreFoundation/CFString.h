// CFString: to be written
#pragma once
