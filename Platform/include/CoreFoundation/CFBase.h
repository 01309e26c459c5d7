// CFBase: to be written
#pragma once
