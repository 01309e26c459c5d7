// CFURL: to be written
#pragma once
