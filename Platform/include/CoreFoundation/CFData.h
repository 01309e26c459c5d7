// CFData: to be written
#pragma once
