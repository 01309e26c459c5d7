// CFArray: to be written
#pragma once
