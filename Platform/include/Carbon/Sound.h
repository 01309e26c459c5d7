// Sound: to be written
#pragma once
