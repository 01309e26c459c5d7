// PMCore: to be written
#pragma once
