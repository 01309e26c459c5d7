// CFUUID: to be written
#pragma once
