#include <QImage>
#include "data/client_data.h"
