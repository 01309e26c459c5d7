// ImageCompression: to be written
#pragma once
