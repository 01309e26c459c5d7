// Stands in for the missing sources of a test left out of a development build.
