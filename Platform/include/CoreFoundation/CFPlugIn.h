// CFPlugIn: to be written
#pragma once
