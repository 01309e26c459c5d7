// Appearance: to be written
#pragma once
