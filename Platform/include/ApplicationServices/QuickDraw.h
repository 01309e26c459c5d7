// QuickDraw: to be written
#pragma once
