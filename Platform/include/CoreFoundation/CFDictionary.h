// CFDictionary: to be written
#pragma once
