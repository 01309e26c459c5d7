// CoreGraphics: to be written
#pragma once
