// Linked with every object of one library and only what that library declares it uses; never run.
int main()
{
    return 0;
}
