// CFPlugInCOM: to be written
#pragma once
