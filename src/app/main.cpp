#include "app/kalvix_app.h"

int main(int argc, char *argv[])
{
    TKalvixApp app(argc, argv);
    return app.Run();
}
