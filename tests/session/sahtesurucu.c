/* A library that stands for a driver someone slipped into the connection text: loading it
   leaves a mark (the file KVZ_SAHTE_SURUCU_IZI names), nothing more. */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

__attribute__((constructor)) static void yuklendi(void)
{
    const char *iz = getenv("KVZ_SAHTE_SURUCU_IZI");
    if (iz && *iz) {
        int fd = open(iz, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0)
            close(fd);
    }
}
