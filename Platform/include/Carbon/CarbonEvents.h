// CarbonEvents: to be written
#pragma once
