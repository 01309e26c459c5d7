// Resources: to be written
#pragma once
