// PMTicket: to be written
#pragma once
