// CFNumber: to be written
#pragma once
