// Controls: to be written
#pragma once
