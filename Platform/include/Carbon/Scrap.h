// Scrap: to be written
#pragma once
